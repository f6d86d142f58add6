// Waiting for keys: asleep in poll() until a key, a signal, a frame that is due or the moment
// asked for; the bytes read from stdin go through the key decoder.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>

#include "console/terminal/terminal.h"

namespace console {

std::vector<std::string> Terminal::WachtOpInvoer(Tijdstip tot) {
  StopBijOphangen();
  if (klein_) Pauzeren();
  Tijdstip nu = Nu();
  for (;;) {
    if (uitgesteld_ && nu >= volgendBeeld_) Teken();
    StopBijOphangen();
    const Tijdstip grens =
        std::min({tot, decoder_.Beslismoment(), uitgesteld_ ? volgendBeeld_ : kNooit});
    const Wekker wekker = Slapen(grens, nu);
    StopBijOphangen();
    if (wekker == Wekker::Signaal) {
      // A signal is acted on before anything else, the keys that came with it too.
      VerwerkSignalen();
      if (klein_) Pauzeren();
      nu = Nu();
      continue;
    }
    nu = Nu();
    // The Esc delay is over only once a look at stdin after its end found nothing: bytes that
    // were waiting by then came within it, however late the game looked.
    std::vector<std::string> toetsen = wekker == Wekker::Invoer
                                           ? LeesToetsen(std::min(nu, decoder_.Beslismoment() - 1))
                                           : decoder_.Verstreken(nu);
    StopBijOphangen();
    if (!toetsen.empty()) return toetsen;
    // Done once the moment has come, unless a frame or the Esc delay falls due with it.
    const bool nogIetsTeDoen =
        (uitgesteld_ && nu >= volgendBeeld_) || decoder_.Beslismoment() <= nu;
    if (nu >= tot && !nogIetsTeDoen) return {};
  }
}

Terminal::Wekker Terminal::Slapen(Tijdstip grens, Tijdstip nu) {
  timespec tijd{};
  if (grens != kNooit) {
    const Tijdstip ns = std::max<Tijdstip>(0, grens - nu);
    tijd = {static_cast<time_t>(ns / kSeconde), static_cast<long>(ns % kSeconde)};
  }
  pollfd wachten[2] = {{STDIN_FILENO, POLLIN, 0}, {signalen_->Wekker(), POLLIN, 0}};
  const int klaar = ppoll(wachten, 2, grens == kNooit ? nullptr : &tijd, nullptr);
  if (klaar < 0 || wachten[1].revents != 0) return Wekker::Signaal;
  if (klaar == 0) return Wekker::Tijd;
  // A terminal that hung up reads as ready for ever, with nothing more to give.
  if ((wachten[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) opgehangen_ = true;
  return Wekker::Invoer;
}

void Terminal::StopBijOphangen() const {
  // As SIGHUP would end the game, also where SIGHUP is blocked or ignored (nohup): nothing more
  // can come from this terminal or reach it, and a wait for a key would never end.
  if (opgehangen_) throw Beeindigd{SIGHUP};
}

std::vector<std::string> Terminal::LeesToetsen(Tijdstip nu) {
  // One read: poll said there is something, so it does not block; what does not fit comes with
  // the next one.
  char bytes[4096];
  const ssize_t gelezen = read(STDIN_FILENO, bytes, sizeof bytes);
  if (gelezen <= 0) {
    // End of file or EIO: the terminal hung up.
    if (gelezen == 0 || (errno != EINTR && errno != EAGAIN)) opgehangen_ = true;
    return {};
  }
  return decoder_.Lees(std::string_view(bytes, static_cast<std::size_t>(gelezen)), nu);
}

ToetsDecoder::Tekenset Terminal::EigenTekenset() {
  ToetsDecoder::Tekenset tekenset{};
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char teken = static_cast<char>(byte);
    wchar_t breed = 0;
    std::mbstate_t stand{};
    if (std::mbrtowc(&breed, &teken, 1, &stand) == 1) {
      tekenset[static_cast<std::size_t>(byte - 0x80)] = static_cast<char32_t>(breed);
    }
  }
  return tekenset;
}

}  // namespace console
