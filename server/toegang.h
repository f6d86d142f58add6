// How often one address or one class may ask: a bucket per name that fills at a steady rate up
// to its size, and each request takes one; an empty bucket is a refusal (429).
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class Toegang {
 public:
  // `grootte` requests at once, `perSeconde` more each second.
  Toegang(double grootte, double perSeconde) : grootte_(grootte), perSeconde_(perSeconde) {}

  // Takes one request from the bucket of `naam`; false when it is empty.
  bool Mag(const std::string& naam);

 private:
  using Klok = std::chrono::steady_clock;
  struct Emmer {
    double inhoud;
    Klok::time_point gevuld;
  };
  // Past this many names the full buckets are forgotten (a full one is as good as a new one).
  static constexpr std::size_t kNamen = 50'000;

  double grootte_;
  double perSeconde_;
  std::mutex slot_;
  std::unordered_map<std::string, Emmer> emmers_;
};
