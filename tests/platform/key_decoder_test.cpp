// The key decoder against the sequences real terminals send, written as
// scripts of input and the DOS codes expected.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace kv {
namespace {

// The pieces of input are fed in turn, with the Escape timeout elapsing
// between one piece and the next (not after the last).
std::vector<int> Decode(const std::vector<std::string>& pieces, KeyDecoderOptions options = {}) {
  // Options go in once, at construction, so each script gets a fresh decoder and nothing left over
  // from an earlier script can reach it.
  KeyDecoder decoder(options);
  std::vector<int> codes;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The timeout is reported by a call, so the tests need no real waiting. It comes only between
    // pieces; a script that wants it after its last bytes adds an empty piece, as in {"\x1b", ""}.
    if (i > 0) decoder.TimeoutElapsed();
    decoder.Feed(pieces[i]);
  }
  while (decoder.HasCode()) codes.push_back(decoder.TakeCode());
  return codes;
}

// One row of a table: the input pieces and the complete list of codes they must give, in order. An
// extended key takes two entries, X and then its scan code, so {X, scan::Up, 'x'} is two keys.
struct Script {
  const char* terminal;  // where the sequence comes from
  std::vector<std::string> input;
  std::vector<int> codes;
};

constexpr int X = key::Extended;

// Each input is a single piece, so no timeout elapses: a complete sequence has to give its codes
// by its last byte alone.
TEST(KeyDecoder, KeysOfXtermTmuxVt220AndTheLinuxConsole) {
  // The number after the semicolon is 1 plus the modifiers, with Shift 1, Alt 2 and Ctrl 4.
  // "\x1b[15;5~" is therefore F5 with Ctrl and gives 98, while "\x1b[1;2A" is Shift on an arrow
  // and gives the plain arrow. PuTTY marks Alt with a second Escape in front instead.
  const Script scripts[] = {
      {"xterm Up", {"\x1b[A"}, {X, scan::Up}},
      {"xterm Down", {"\x1b[B"}, {X, scan::Down}},
      {"xterm Right", {"\x1b[C"}, {X, scan::Right}},
      {"xterm Left", {"\x1b[D"}, {X, scan::Left}},
      {"xterm keypad Up", {"\x1bOA"}, {X, scan::Up}},
      {"xterm keypad Left", {"\x1bOD"}, {X, scan::Left}},
      {"xterm Home", {"\x1b[H"}, {X, scan::Home}},
      {"xterm keypad End", {"\x1bOF"}, {X, scan::End}},
      {"Linux Home", {"\x1b[1~"}, {X, scan::Home}},
      {"Linux End", {"\x1b[4~"}, {X, scan::End}},
      {"rxvt Home", {"\x1b[7~"}, {X, scan::Home}},
      {"rxvt End", {"\x1b[8~"}, {X, scan::End}},
      {"Insert", {"\x1b[2~"}, {X, scan::Insert}},
      {"Delete", {"\x1b[3~"}, {X, scan::Delete}},
      {"PgUp", {"\x1b[5~"}, {X, scan::PageUp}},
      {"PgDn", {"\x1b[6~"}, {X, scan::PageDown}},
      {"xterm F1", {"\x1bOP"}, {X, scan::F1}},
      {"xterm F4", {"\x1bOS"}, {X, scan::F4}},
      {"xterm F5", {"\x1b[15~"}, {X, scan::F5}},
      {"xterm F6", {"\x1b[17~"}, {X, scan::F6}},
      {"xterm F10", {"\x1b[21~"}, {X, scan::F10}},
      {"Linux F1", {"\x1b[[A"}, {X, scan::F1}},
      {"Linux F3", {"\x1b[[C"}, {X, scan::F3}},
      {"Linux F5", {"\x1b[[E"}, {X, scan::F5}},
      {"PuTTY F2", {"\x1b[12~"}, {X, scan::F2}},
      {"xterm Alt+F2", {"\x1b[1;3Q"}, {X, scan::AltF2}},
      {"xterm Alt+F3", {"\x1b[1;3R"}, {X, scan::AltF3}},
      {"PuTTY Alt+F2", {"\x1b\x1b[12~"}, {X, scan::AltF2}},
      {"PuTTY Alt+F3", {"\x1b\x1bOR"}, {X, scan::AltF3}},
      {"xterm Shift+F1", {"\x1b[1;2P"}, {X, 84}},
      {"xterm Ctrl+F5", {"\x1b[15;5~"}, {X, 98}},
      {"old xterm Alt+F2", {"\x1bO3Q"}, {X, scan::AltF2}},
      {"Shift leaves an arrow as it is", {"\x1b[1;2A"}, {X, scan::Up}},
      {"Backspace as DEL", {"\x7f"}, {key::Backspace}},
      {"Backspace as ^H", {"\b"}, {key::Backspace}},
      {"Tab, Enter", {"\t\r"}, {key::Tab, key::Enter}},
      {"ordinary keys", {"aZ~ 1"}, {'a', 'Z', '~', ' ', '1'}},
      {"keys one after another", {"\x1b[Ax\x1bOP"}, {X, scan::Up, 'x', X, scan::F1}},
  };
  for (const Script& script : scripts) {
    // Whole lists are compared, so a surplus code fails the script just as a missing one does.
    EXPECT_EQ(Decode(script.input), script.codes) << script.terminal;
  }
}

TEST(KeyDecoder, KeysOfCodePage437BbsTerminals) {
  // The terminal name selects the options. With them 0x7f means Delete, where the default options
  // of the test above make the same byte Backspace.
  const KeyDecoderOptions syncterm = KeyDecoderOptionsFor("syncterm", false);
  // The inputs that start with NUL give their length explicitly, because a plain literal would end
  // at that NUL and arrive empty. The byte after a NUL is taken as a scan code whatever it is, so
  // 0x1b there gives 27 and starts no sequence. A NUL with nothing after it is dropped by the
  // timeout, and the 'a' that follows is an ordinary key.
  const Script scripts[] = {
      {"Insert", {"\x1b[@"}, {X, scan::Insert}},
      {"Delete as DEL", {"\x7f"}, {X, scan::Delete}},
      {"Backspace as ^H", {"\b"}, {key::Backspace}},
      {"Home", {"\x1b[H"}, {X, scan::Home}},
      {"End", {"\x1b[K"}, {X, scan::End}},
      {"PgUp", {"\x1b[V"}, {X, scan::PageUp}},
      {"PgDn", {"\x1b[U"}, {X, scan::PageDown}},
      {"F1", {"\x1b[11~"}, {X, scan::F1}},
      {"F4", {"\x1b[14~"}, {X, scan::F4}},
      {"old F3", {"\x1bOw"}, {X, scan::F3}},
      {"old F4", {"\x1bOx"}, {X, scan::F4}},
      {"old F5", {"\x1bOt"}, {X, scan::F5}},
      {"Alt+F2", {"\x1b[12;3~"}, {X, scan::AltF2}},
      {"Alt+F3", {"\x1b[13;3~"}, {X, scan::AltF3}},
      {"DoorWay Up", {std::string("\0\x48", 2)}, {X, scan::Up}},
      {"DoorWay F10", {std::string("\0\x44", 2)}, {X, scan::F10}},
      {"DoorWay Alt+F2", {std::string("\0\x69", 2)}, {X, scan::AltF2}},
      {"DoorWay Alt+F3", {std::string("\0\x6a", 2)}, {X, scan::AltF3}},
      {"DoorWay pair of any byte", {std::string("\0\x1b", 2)}, {X, 27}},
      {"DoorWay NUL alone is dropped", {std::string("\0", 1), "a"}, {'a'}},
  };
  for (const Script& script : scripts) {
    EXPECT_EQ(Decode(script.input, syncterm), script.codes) << script.terminal;
  }
  EXPECT_FALSE(KeyDecoderOptionsFor("xterm-256color", true).delIsDelete);
  // A null terminal name is a permitted argument and leaves 0x7f as Backspace.
  EXPECT_FALSE(KeyDecoderOptionsFor(nullptr, false).delIsDelete);
}

TEST(KeyDecoder, EscapeAloneIncompleteAndUnknownSequences) {
  // The 'x' behind the unknown sequences shows that exactly the sequence was swallowed: too little
  // would leak characters as keys, too much would lose the 'x'. In {"\x1b[1", "a"} the timeout
  // matters, since without it 'a' could be the final byte of the sequence. The huge number must
  // not wrap round to the number of a real key.
  const Script scripts[] = {
      {"lone Escape after the timeout", {"\x1b", ""}, {key::Escape}},
      {"no Escape before the timeout", {"\x1b"}, {}},
      {"two Escapes", {"\x1b\x1b", ""}, {key::Escape, key::Escape}},
      {"Escape, then Up", {"\x1b", "\x1b[A"}, {key::Escape, X, scan::Up}},
      {"Escape, then Enter at once", {"\x1b\r"}, {key::Escape, key::Enter}},
      {"Escape, then Backspace at once", {"\x1b\x7f"}, {key::Escape, key::Backspace}},
      {"incomplete ESC [ 1, then a key", {"\x1b[1", "a"}, {'a'}},
      {"incomplete ESC O, then a key", {"\x1bO", "\r"}, {key::Enter}},
      {"cut short by a control code", {"\x1b[1\r"}, {key::Enter}},
      {"cut short by another sequence", {"\x1b[1\x1b[B"}, {X, scan::Down}},
      {"unknown number", {"\x1b[99~x"}, {'x'}},
      {"F12 has no code", {"\x1b[24~x"}, {'x'}},
      {"Ctrl+Up has no code", {"\x1b[1;5Ax"}, {'x'}},
      {"private reply", {"\x1b[?1;2cx"}, {'x'}},
      {"mouse report", {"\x1b[<0;12;5Mx"}, {'x'}},
      {"too many parameters", {"\x1b[1;2;3;4;5;6~x"}, {'x'}},
      {"Alt with a letter", {"\x1bqx"}, {'x'}},
      {"huge parameter", {"\x1b[99999999999999999999~x"}, {'x'}},
  };
  for (const Script& script : scripts) {
    EXPECT_EQ(Decode(script.input), script.codes) << script.terminal;
  }
}

TEST(KeyDecoder, PendingWhileASequenceIsIncomplete) {
  KeyDecoder decoder;
  // The two feeds join to "\x1b[15~" with no timeout between them, so a sequence split across
  // reads still decodes as F5.
  decoder.Feed("\x1b[1");
  EXPECT_TRUE(decoder.Pending());
  EXPECT_FALSE(decoder.HasCode());
  decoder.Feed("5~");
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.TakeCode(), key::Extended);
  EXPECT_EQ(decoder.TakeCode(), scan::F5);
  EXPECT_FALSE(decoder.HasCode());
}

TEST(KeyDecoder, TypedCharactersOutsideAscii) {
  const KeyDecoderOptions utf8{.utf8 = true};
  // Literals are split before "a" because a hex escape takes every hex digit that follows, and
  // "\xaaa" would be one escape. The 'a' shows that the decoder is back in step after a rejected
  // character; after the cut short "\xe2\x95" it must not be swallowed as the missing third byte.
  // Decoded carelessly, the overlong "\xc1\xa9" would give 0x69, the letter 'i'.
  const Script utf8Scripts[] = {
      {"e acute", {"\xc3\xa9"}, {0x82}},
      {"U diaeresis", {"\xc3\x9c"}, {0x9A}},
      {"one half", {"\xc2\xbd"}, {0xAB}},
      {"pound sign", {"\xc2\xa3"}, {0x9C}},
      {"no-break space", {"\xc2\xa0"}, {0xFF}},
      // Glyphs the code page draws for control codes are no typed keys: the
      // note would be Enter, the arrow Escape, the house Backspace.
      {"the glyph of 13",
       {"\xe2\x99\xaa"
        "a"},
       {'a'}},
      {"the glyph of 27",
       {"\xe2\x86\x90"
        "a"},
       {'a'}},
      {"the glyph of 127",
       {"\xe2\x8c\x82"
        "a"},
       {'a'}},
      {"box corner", {"\xe2\x95\x94"}, {0xC9}},
      {"no code page 437 glyph",
       {"\xe2\x82\xac"
        "a"},
       {'a'}},
      {"overlong form",
       {"\xc1\xa9"
        "a"},
       {'a'}},
      {"cut short",
       {"\xe2\x95"
        "a"},
       {'a'}},
      {"stray continuation byte",
       {"\xa9"
        "a"},
       {'a'}},
  };
  for (const Script& script : utf8Scripts) {
    EXPECT_EQ(Decode(script.input, utf8), script.codes) << script.terminal;
  }
  // Without the utf8 option each byte above 0x7f is a code of its own and passes unchanged.
  EXPECT_EQ(Decode({"\x82\xc9"}), (std::vector<int>{0x82, 0xC9}));  // code page 437 terminal
}

}  // namespace
}  // namespace kv
