// Checks of a sparkling area after many passes: the light shades lie exactly on the ring around
// the screen's text block, and in colours the display can show.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "machine.h"

// A ring as the player sees it: the rectangle the sparkles may reach and the block inside it that
// they never touch, both inclusive.
struct FonkelVlak {
  int boven, onder, links, rechts;
  int binnenBoven, binnenOnder, binnenLinks, binnenRechts;

  bool OpRing(int rij, int kolom) const {
    const bool inVlak = rij >= boven && rij <= onder && kolom >= links && kolom <= rechts;
    const bool inBlok =
        rij >= binnenBoven && rij <= binnenOnder && kolom >= binnenLinks && kolom <= binnenRechts;
    return inVlak && !inBlok;
  }
};

inline bool IsSchaduw(int rij, int kolom) {
  static const std::string kSchaduw = console::Cp437("░");
  return Machine::Cel(rij, kolom).teken == static_cast<std::uint8_t>(kSchaduw[0]);
}

// Every cell of the ring holds a light shade and no cell off the ring does.
inline ::testing::AssertionResult RingGevuld(const FonkelVlak& vlak) {
  for (int rij = 1; rij <= console::kRijen; ++rij) {
    for (int kolom = 1; kolom <= console::kKolommen; ++kolom) {
      if (IsSchaduw(rij, kolom) != vlak.OpRing(rij, kolom)) {
        return ::testing::AssertionFailure()
               << "(" << rij << ", " << kolom << ") "
               << (vlak.OpRing(rij, kolom) ? "on the ring has no shade" : "off the ring has one");
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The shades on the ring are light shades on black in the colours the display can show: all of
// 1-15 on a colour display; on a monochrome one never 1, 8 or 9, which turn into 7.
inline ::testing::AssertionResult KleurenVanDeRing(const FonkelVlak& vlak, bool monochroom) {
  std::set<int> gezien;
  for (int rij = vlak.boven; rij <= vlak.onder; ++rij) {
    for (int kolom = vlak.links; kolom <= vlak.rechts; ++kolom) {
      if (!vlak.OpRing(rij, kolom) || !IsSchaduw(rij, kolom)) continue;
      const console::Cel& cel = Machine::Cel(rij, kolom);
      if (cel.achtergrond != 0) return ::testing::AssertionFailure() << "background not black";
      gezien.insert(cel.voorgrond);
    }
  }
  const std::set<int> verwacht =
      monochroom ? std::set<int>{2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}
                 : std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  if (gezien != verwacht) {
    auto fout = ::testing::AssertionFailure() << "colours seen:";
    for (int kleur : gezien) fout << " " << kleur;
    return fout;
  }
  return ::testing::AssertionSuccess();
}
