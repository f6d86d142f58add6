/*
 * Keeps a bucket for each name under one lock and fills it only when that name asks, from the time
 * gone by.
 */
#include "server/toegang.h"

#include <algorithm>

bool Toegang::Mag(const std::string& naam) {
  const Klok::time_point nu = Klok::now();
  const std::lock_guard<std::mutex> vast(slot_);
  if (emmers_.size() >= kNamen) {
    std::erase_if(emmers_, [&](const auto& paar) {
      const double sinds = std::chrono::duration<double>(nu - paar.second.gevuld).count();
      return paar.second.inhoud + sinds * perSeconde_ >= grootte_;
    });
  }
  auto [plek, nieuw] = emmers_.try_emplace(naam, Emmer{grootte_, nu});
  Emmer& emmer = plek->second;
  if (!nieuw) {
    const double sinds = std::chrono::duration<double>(nu - emmer.gevuld).count();
    // With size 300 and 50 a second, 240 becomes 300 after two seconds, not 340.
    emmer.inhoud = std::min(grootte_, emmer.inhoud + sinds * perSeconde_);
    emmer.gevuld = nu;
  }
  if (emmer.inhoud < 1) return false;
  emmer.inhoud -= 1;
  return true;
}
