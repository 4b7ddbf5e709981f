// Reading back what the baker wrote, shared by the baker's tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The whole file, or nothing when it cannot be opened.
inline std::vector<uint8_t> readAll(const std::string& path)
{
    std::vector<uint8_t> out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return out;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        out.insert(out.end(), buf, buf + n);
    fclose(f);
    return out;
}

// The sound and music files the game loads.
const char* const kSoundFiles[] = {
    "caw.wav", "smallexplosion1.ogg", "splashsmall.ogg", "splashbig.ogg", "laugh1.ogg", "laugh2.ogg",
    "laugh3.ogg", "clicks1.ogg", "laser1.wav", "laser2.ogg", "laser3.ogg", "missile.ogg", "squeal1.wav",
    "squeal2.ogg", "squeal3.ogg", "tinyexplosion1.wav", "tinyexplosion2.wav", "tinyexplosion3.wav",
    "largeexplosion1.ogg", "largeexplosion2.ogg", "largeexplosion3.ogg", "electricity.ogg", "chargeup.ogg",
    "throb.wav", "bite.wav", "gear.ogg", "torpedo.ogg", "laserswordhit.wav", "laserswordamb.wav", "bullet.wav",
    "hoop.wav", "tarnwickhowl2.ogg",
};
const char* const kMusicFiles[] = {"reef.ogg", "surf.ogg", "depths.ogg"};

// The effects the game starts again as soon as they end (a frame later at most) while their
// source runs: they must start and end at zero.
const char* const kLoopFiles[] = {"electricity.ogg", "gear.ogg", "throb.wav", "laserswordamb.wav"};
