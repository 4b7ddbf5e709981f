// A temporary folder of (empty) level files and the recording picture in place of the
// factory's, for the picture, bank and atlas tests. Pictures are made with the folder flag off
// and names beginning with the folder, since the root folder is empty before the shell starts.
#pragma once

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "FB_Picture.h"
#include "PictureProbe.h"
#include "TestFolder.h"

class PictureFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.valid());
        PictureProbe::reset();
        FB_Picture::setPictureMaker(PictureProbe::make);
    }
    void TearDown() override
    {
        FB_Picture::setPictureMaker(nullptr);
        PictureProbe::reset();
    }

    std::string path(const std::string& name) const { return folder.file(name); }
    void touch(const std::string& name, const std::string& text = "") const
    {
        FILE* f = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(nullptr, f) << name;
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    // The probe that loaded the named file, or null.
    PictureProbe* probeFor(const std::string& name) const
    {
        for (PictureProbe* p : PictureProbe::made())
            if (PictureProbe::alive().count(p) && p->loaded == path(name))
                return p;
        return nullptr;
    }

    TestFolder folder;
};
