#pragma once

#include <cstdint>

// How a window shows: its ordinal is what settings files store.
enum TWindowState : std::uint8_t { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };
