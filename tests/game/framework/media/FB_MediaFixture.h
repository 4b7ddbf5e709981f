// The setting of the media tests: a temporary base folder with the data folders and a
// temporary preferences folder, FB_Paths settled on them, and sheets made with recording
// pictures (every picture made is remembered, newest last).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "FB_FrameTimer.h"
#include "FB_Modules.h"
#include "FB_Paths.h"
#include "FB_RecordingPicture.h"
#include "FB_SpriteSheet.h"
#include "TestFolder.h"
#include "ZLog.h"
#include "ZMiscTools.h"

// The engine clock under the test's control, so the frame timer hands out chosen frame times.
class FB_TestFrameClock {
public:
    FB_TestFrameClock()
    {
        s_nowNs = 1000000000ull;
        ZMiscTools::setClockSource(now);
        FB_FrameTimer::reset();
        FB_FrameTimer::start();
    }
    ~FB_TestFrameClock()
    {
        ZMiscTools::setClockSource(nullptr);
        FB_FrameTimer::reset();
    }
    // One frame of ms milliseconds (the timer keeps frames to 1-50 ms).
    void frame(uint64_t ms)
    {
        s_nowNs += ms * 1000000ull;
        FB_FrameTimer::tick();
    }

private:
    static uint64_t now() { return s_nowNs; }
    static inline uint64_t s_nowNs = 0;
};

class FB_MediaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.valid());
        setenv("FINBOLT_BASE", m_folder.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_folder.file("config").c_str(), 1);
        for (const char* f : {"data", "data/full", "data/full/graphics", "data/full/sound", "data/full/music",
                              "data/full/f"})
            mkdir(m_folder.file(f).c_str(), 0700);
        // The base folder is found when the system tools start.
        ZMiscTools::cleanupSystem();
        ZMiscTools::initSystem();
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::FOLDERS;
        ASSERT_TRUE(FB_Modules::start(setup));
        s_pictures.clear();
        s_loader = FB_RecordingPicture::Loader();
        FB_SpriteSheet::setPictureMaker(makePicture);
        ZLog::reset();
    }

    void TearDown() override
    {
        FB_Modules::stop();
        FB_SpriteSheet::setPictureMaker(nullptr);
    }

    // The pictures of sheets made from now on answer loads through loader.
    static void setLoader(FB_RecordingPicture::Loader loader) { s_loader = std::move(loader); }

    static FB_RecordingPicture* picture(const FB_SpriteSheet& sheet)
    {
        return static_cast<FB_RecordingPicture*>(sheet.getPicture());
    }

    std::string dataFile(const std::string& relative) const { return m_folder.file("data/full/" + relative); }

    void writeFile(const std::string& relative, const std::vector<unsigned char>& bytes = {'x'})
    {
        FILE* f = std::fopen(dataFile(relative).c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    static std::string log() { return ZLog::getMemoryText(); }

    TestFolder m_folder;

private:
    static ZGraphic* makePicture()
    {
        FB_RecordingPicture* p = new FB_RecordingPicture(s_loader);
        s_pictures.push_back(p);
        return p;
    }

    static inline std::vector<FB_RecordingPicture*> s_pictures;
    static inline FB_RecordingPicture::Loader s_loader;
};
