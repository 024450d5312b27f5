// Rendering an ANSI art source (code page 437, as ANSI art editors save it)
// into one 80x25 text screen image, the form the screen library stores.
//
// Understood: printable bytes (every byte but the controls below, so the
// code page 437 glyphs of the control range draw too), CR, LF, the end
// mark 0x1A after which a SAUCE record may follow, and the escape sequences
// ESC[..m (0 reset, 1 bright, 5 blink, 22, 25, 30-37, 39, 40-47, 49),
// ESC[nA/B/C/D, ESC[r;cH and f, ESC[2J, ESC[K, ESC[s and ESC[u. A glyph
// written in column 80 wraps to the next row, as in the editors. Anything
// else, and any glyph that would land below row 25, is an error, so a
// drawing that does not fit the screen never reaches the library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/text_screen.h"

namespace kv::screens {

// Why a source was refused, and at which byte of it.
struct ArtRefusal {
  std::size_t offset;
  std::string_view what;

  bool operator==(const ArtRefusal&) const = default;
};

// "byte OFFSET: WHAT", the reason the builder prints after the source's path.
std::string RefusalText(const ArtRefusal& refusal);

// The image, or why the source was refused.
Expected<ScreenImage, ArtRefusal> RenderAnsiArt(std::string_view source);

}  // namespace kv::screens
