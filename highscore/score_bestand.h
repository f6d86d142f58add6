// LANDWIJ.HS on disk: ten records of a 15-byte CP437 name filled with blanks and a 32-bit
// little-endian signed score. Every failure is handed to `FoutAfhandeling` and the caller goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

// Error number of a file failure that is none of the disk errors the player is told about.
inline constexpr std::int16_t kBestandsToegangFout = 75;

// Bytes of a name in a record: a shorter one is filled up with blanks.
inline constexpr std::size_t kNaamLengte = 15;

// Opens LANDWIJ.HS in the current directory for reading and writing (only for reading where
// writing is refused), creating it empty when missing (never through a link it does not trust),
// and takes the lock that other games wait for until it is closed. Gives the descriptor, or -1
// after handing the failure to `FoutAfhandeling`: a lock that another game holds for more than a
// few seconds is `kBestandInGebruik`.
int ScoreBestandOpenen();

// Whether the file that ScoreBestandOpenen opened last may only be read.
bool AlleenLezen();

// Whether a read of the file that ScoreBestandOpenen opened last, on a file system that other
// machines share, had to go through a cache that may hold another machine's old table.
bool CacheOnzeker();

// Reads the ten records at once, in one read (POSIX makes a read and a write of a regular file
// atomic to each other, so another game's write of the ten is seen whole or not at all); false
// when reading failed, the rows then as they were. On a file system that other machines share the
// records are those the server holds.
bool RecordsLezen(int bestand);

// Writes the ten rows of the table as one block at offset 0 and makes it durable; bytes past the
// ten records stay as they are. False when they did not reach the file.
bool RecordsSchrijven(int bestand);

// Closes the file, which lets go of its lock; a descriptor of -1 (an open that failed) is no
// error. False when closing failed (on some file systems the data may then be lost).
bool ScoreBestandSluiten(int bestand);

// Closes the file and lets go of its lock without a word and without waiting: for a way out.
void ScoreBestandLoslaten(int bestand);

// The table's file while a procedure uses it: closed, and its lock let go, when the procedure
// ends, also on the way out of a game that a signal ends.
class ScoreBestand {
 public:
  ScoreBestand() : bestand_(ScoreBestandOpenen()) {}
  ~ScoreBestand() { ScoreBestandLoslaten(bestand_); }
  ScoreBestand(const ScoreBestand&) = delete;
  ScoreBestand& operator=(const ScoreBestand&) = delete;
  int Get() const { return bestand_; }
  // ScoreBestandSluiten, once.
  bool Sluiten() { return ScoreBestandSluiten(std::exchange(bestand_, -1)); }

 private:
  int bestand_;
};

// Tells the player that the table did not reach the file, with the disk-error alert, also when
// the failure was one that is otherwise passed over (a directory or a FIFO in the file's place):
// a score is never lost without a word. Nothing more once an alert was shown.
void NietBewaard();
