// The 80x25 text screen: cells of a CP437 code and a colour, the output position, the cursor
// and the print rules of the PC's text console. Plain data, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

inline constexpr int kRijen = 25;
inline constexpr int kKolommen = 80;

struct Cel {
  std::uint8_t teken = ' ';      // CP437 code
  std::uint8_t voorgrond = 7;    // 0-15, or 16-31 for 0-15 blinking
  std::uint8_t achtergrond = 0;  // 0-7
  bool operator==(const Cel&) const = default;
};

// What the display shows: every cell and the cursor. Rows and columns count from 1.
struct Beeld {
  std::array<Cel, kRijen * kKolommen> cellen{};
  int cursorRij = 1;
  int cursorKolom = 1;
  bool cursorZichtbaar = false;

  Cel& Op(int rij, int kolom) { return cellen[(rij - 1) * kKolommen + (kolom - 1)]; }
  const Cel& Op(int rij, int kolom) const { return cellen[(rij - 1) * kKolommen + (kolom - 1)]; }
  // The CP437 codes of columns `van` to `tot` of a row, for tests and checks.
  std::string Tekst(int rij, int van = 1, int tot = kKolommen) const;
  bool operator==(const Beeld&) const = default;
};

enum class CursorStand { Verborgen, Zichtbaar, Ongewijzigd };

class Scherm {
 public:
  // Sets the colour of all later output; foreground 0-31 (16-31 blink), background 0-7.
  void Kleur(int voorgrond, int achtergrond);
  // All cells blank in the current colour; the output position goes to (1, 1).
  void Wissen();
  // Moves the output position; positions outside the screen are clamped to it.
  void CursorNaar(int rij, int kolom, CursorStand stand);
  // Prints from the output position. A text too long for the rest of its row starts on the next
  // row; a row that fills up goes on on the next one; nothing scrolls: past (25, 80) is dropped.
  void Print(std::string_view cp437);
  // Move the cursor (hidden), then print.
  void PrintOp(int rij, int kolom, std::string_view cp437);
  // Sign blank or minus, the digits, one blank: 1 prints " 1 ".
  void PrintGetal(long getal);
  // Right-aligned in as many columns as `formaat` has "#"; a number too wide for them is printed
  // whole behind a "%", as the PC did.
  void PrintOpgemaakt(std::string_view formaat, long getal);
  // Column 1 of the next row (on row 25 the row stays: nothing scrolls).
  void NieuweRegel();

  int CursorRij() const { return rij_; }
  int CursorKolom() const { return kolom_ > kKolommen ? kKolommen : kolom_; }
  std::uint8_t Teken(int rij, int kolom) const { return beeld_.Op(rij, kolom).teken; }
  // How often output went outside the screen: a position clamped onto it, or a character
  // dropped past (25, 80). The game never does either; checks that watch whole runs read it.
  long Buiten() const { return buiten_; }

  // The screen as it would be shown now, the cursor at the output position.
  const Beeld& beeld() const { return beeld_; }
  // True once anything changed since the last call of Getoond().
  bool Gewijzigd() const { return gewijzigd_; }
  void Getoond() { gewijzigd_ = false; }

 private:
  void Zet(std::uint8_t teken);

  Beeld beeld_{};
  int rij_ = 1;
  int kolom_ = 1;  // 81 means: the row is full, the next character starts the next row
  std::uint8_t voorgrond_ = 7;
  std::uint8_t achtergrond_ = 0;
  bool gewijzigd_ = true;
  long buiten_ = 0;  // positions and characters that fell outside the screen
};

}  // namespace console
