// BotTestLevel: a small level the bot's own test writes from rows of text with the game's level
// writer: '#' a solid cell, '.' open, the water line at a row, and letters for placements at
// cell centres: P player, G gold dolphin, X exit, H hoop, T turret, F missile fish.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the level; false when a row is ragged, the map is too small or the write fails.
bool writeBotTestLevel(const std::string& path, const std::vector<std::string>& rows, int32_t mode, int32_t waterRow);
