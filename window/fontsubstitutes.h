#pragma once

// Maps the window's typefaces to free look-alikes for systems that do not have them.
void registerFontSubstitutes();
