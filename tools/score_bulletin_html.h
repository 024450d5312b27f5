// The league scores as a web page, screens\lscores.html, for a BBS's web
// site beside the terminal: the ANSI bulletin's rows and colours as one
// self-contained page (inline style, no script, nothing loaded from
// elsewhere), its code page 437 text as UTF-8.
//
// The page is made from the ANSI bulletin itself, so it holds the same rows
// in the same order. Every character of the bulletin's text is written as
// text, with the characters that mean markup written as entities: an alias
// or region from another BBS reaches a visitor's browser as the letters it
// holds, never as markup or script. The page's security policy forbids
// script and every outside load as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace kv {

class BulletinPage {
 public:
  // The head of the page and the line that gives the date of the rebuild.
  static std::string Start(const DateTime& rebuilt);
  // The page's end: closes the last colour and the page.
  std::string End();

  // Appends the page's form of a piece of the ANSI bulletin that ends at a
  // line end (the colour codes the bulletin uses, CR LF line ends, code
  // page 437 text). The colour in force carries over to the next piece.
  void AppendAnsi(std::string& out, std::string_view ansi);

 private:
  struct Colour {
    std::uint8_t foreground = 7;  // the 16 text colours by their DOS numbers
    std::uint8_t background = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
  };
  void ApplyColourCode(std::string_view parameters);
  void OpenSpan(std::string& out);
  void CloseSpan(std::string& out);

  // The colour codes' state: colours by their ANSI numbers 0 to 7, and
  // the bold flag that makes a foreground bright.
  std::uint8_t ansiForeground_ = 7;
  std::uint8_t ansiBackground_ = 0;
  bool bold_ = false;
  bool spanOpen_ = false;
  Colour open_;
};

}  // namespace kv
