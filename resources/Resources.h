#pragma once

// Registers the program's pictures (":/glyphs/...", ":/images/...", ":/icons/...").
// The resources live in a static library, whose registration the linker would otherwise drop:
// every program that links qv_resources calls this once before it shows a picture.
void InitResources();
