// Sizes of the windows are given in twips (1440 an inch); the screen has 96 pixels an inch.
#pragma once

constexpr int Twips(int twips) { return (twips * 96 + 720) / 1440; }
