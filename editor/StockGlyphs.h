#pragma once

// Gives the bitmap buttons' stock kinds the program's glyphs. Called once at start-up, after
// the pictures are registered.
void UseProgramStockGlyphs();
