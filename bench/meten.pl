# The measurement run behind meten.sh: LANDWIJZER through every screen that waits, then a few
# ncurses games from Debian on their own screens, all in tmux 80x25 on this machine; prints
# the tables in Markdown.
#
#   perl meten.pl BINARY SECONDS PLACES_HEADER [PEER ...]
#
# A PEER is "name|screen it idles on", the name a program in /usr/games.
use strict;
use utf8;
use warnings;
use Cwd ();
use File::Temp qw(tempdir);
use FindBin;
use List::Util qw(min max);
use POSIX qw(strftime);
use Time::HiRes qw(time sleep);

use lib $FindBin::Bin;
use Paneel;
use Proces;

my ($BIN, $DUUR, $PLAATSEN, @PEERS) = @ARGV;
die "usage: meten.pl BINARY SECONDS PLACES_HEADER [PEER ...]\n" unless defined $PLAATSEN;
$BIN = Cwd::abs_path($BIN);

my $STARTS       = 15;  # fresh starts: time to the first screen and Esc to the end
my $J_RONDES     = 10;  # "j" on the instructions question until the rules page shows
my $EXTRA_SPELEN = 2;   # games after the measured one, for more samples of the clock and echo
my $TICK         = 1 / 18.2065;
my $PAUZE_2S     = 36 * $TICK;  # the 2 s pause before the time-out message, in whole ticks
my $KLOK_DOEL    = 200 * $TICK; # the answer clock runs out at its 100th event of 2 ticks
my $FRAME        = 1 / 60;

my $WERK = tempdir(CLEANUP => 1);
my $volgnummer = 0;
sub paneel { Paneel->new(map => "$WERK/" . ++$volgnummer, programma => [@_]) }

# -- The place table: the answer letter of each place name --------------------------------------

my %LETTER;
open(my $tabel, '<', $PLAATSEN) or die "$PLAATSEN: $!";
while (<$tabel>) { $LETTER{$1} = chr(64 + $2) if /^\s*\{"([^"]+)",\s*(\d+),/ }
close $tabel;
die "no places in $PLAATSEN\n" unless keys %LETTER > 700;

# -- What the pane shows ---------------------------------------------------------------------------

sub rij_heeft { my ($rijen, $rij, $tekst) = @_; index($rijen->[$rij - 1] // '', $tekst) >= 0 }
sub cel { my ($rijen, $rij, $kolom) = @_; substr($rijen->[$rij - 1] // '', $kolom - 1, 1) }

# The place asked: the text between the two sides of the name box on row 9.
sub plaats { my @r = @_; ($r[8] // '') =~ /║ *(.*?) *║/ ? $1 : '' }

sub is_titel { rij_heeft(\@_, 25, '[Esc] = Einde') && rij_heeft(\@_, 24, 'Druk op de spatiebalk') }
sub is_aankondiging { rij_heeft(\@_, 16, 'NIVEAU') && rij_heeft(\@_, 24, 'Druk op de spatiebalk') }
# A question waiting for its answer: a place in the box, the prompt, no letter beside it yet.
sub is_vraag {
  rij_heeft(\@_, 14, 'Kies de provincie:') && plaats(@_) ne '' && cel(\@_, 14, 30) eq ' ';
}

# -- Figures ----------------------------------------------------------------------------------------

# "median (min-max)" of a list, in the given format; "-" when empty.
sub spreiding {
  my ($formaat, @w) = @_;
  return '-' unless @w;
  @w = sort { $a <=> $b } @w;
  my $m = @w % 2 ? $w[$#w / 2] : ($w[@w / 2 - 1] + $w[@w / 2]) / 2;
  return sprintf("$formaat ($formaat-$formaat)", $m, $w[0], $w[-1]);
}

# Measures the process for `duur` seconds from now: CPU as % of one core (from the on-CPU
# nanoseconds and from the 1/100 s ticks of /proc/PID/stat), bytes written per second, the
# redraws and light shades per second that reached the terminal, and the peak memory after it.
sub venster {
  my ($p, $duur) = @_;
  my $pid = $p->pid;
  my $a = Proces::stand($pid);
  sleep $duur;
  my $b = Proces::stand($pid);
  my $piek = Proces::piek_kb($pid);
  my $loopt = Proces::loopt($pid);
  sleep 0.05;  # the last of the output into the log
  my $s = $b->{tijd} - $a->{tijd};
  my $uit = $p->uitvoer($a->{tijd}, $b->{tijd});
  my $klok = POSIX::sysconf(POSIX::_SC_CLK_TCK());
  return {
    cpu      => 100 * ($b->{ns} - $a->{ns}) / 1e9 / $s,
    wekken   => ($b->{keer} - $a->{keer}) / $s,
    cpu_stat => 100 * ($b->{ticks} - $a->{ticks}) / $klok / $s,
    bps      => ($b->{wchar} - $a->{wchar}) / $s,
    beelden  => $uit->{beelden} / $s,
    schaduw  => $uit->{schaduwen} / $s,
    piek_mb  => ($piek // 0) / 1024,  # MiB: VmHWM is in KiB
    loopt    => $loopt,
    duur     => $s,
  };
}

our $SPEL;  # the pane of the game now running, for the message when a step fails

# Gives `waarde` when it is defined; otherwise stops the run with `fout` and what the pane shows.
sub moet {
  my ($waarde, $fout) = @_;
  return $waarde if defined $waarde;
  my @rijen = $SPEL ? $SPEL->scherm : ();
  binmode STDERR, ':utf8';
  die "meten.pl: $fout; the pane shows:\n" . join("\n", @rijen) . "\n" if @rijen;
  die "meten.pl: $fout; the game is gone\n";
}

# -- LANDWIJZER ------------------------------------------------------------------------------------

my (%scherm, @j, @echo, @klok);

# Presses Esc on the title screen and gives the milliseconds until the process has gone, looked
# for every 0.1 ms (a pause that leaves a core free for the game on a small machine).
sub esc_tot_einde {
  my ($p) = @_;
  my $pid = $p->pid;
  my $voor = $p->toetsen('Escape');
  sleep 0.0001 while Proces::loopt($pid);
  return 1000 * (time - $voor);
}

# Fresh starts with `opties`: from the exec to the first output that shows (the loading
# screen) and to the title, the memory on the title, then a lone Esc at a random point of the
# title's pass. Gives lists of milliseconds (first, title, Esc) and of MiB (Pss, Rss).
sub starts {
  my (@opties) = @_;
  my (@eerst, @titel, @esc, @pss, @rss);
  for (1 .. $STARTS) {
    my $p = $SPEL = paneel($BIN, @opties);
    $p->starten;
    my $eerst = moet($p->wacht_tot(sub { grep { /\S/ } @_ }, 5), 'the game never drew');
    my $titel = moet($p->wacht_tot(\&is_titel, 5), 'the title never showed');
    push @eerst, 1000 * ($eerst - $p->{start});
    push @titel, 1000 * ($titel - $p->{start});
    sleep 0.3 + rand 0.11;
    my ($pss, $rss) = Proces::geheugen_kb($p->pid);
    push @pss, ($pss // 0) / 1024;
    push @rss, ($rss // 0) / 1024;
    push @esc, esc_tot_einde($p);
    $p->stop;
  }
  return (\@eerst, \@titel, \@esc, \@pss, \@rss);
}
my ($eerste, $titel, $esc, $pss, $rss) = starts();
my (undef, $titel_stil, $esc_stil, $pss_stil, $rss_stil) = starts('--stil');

# Presses `toets` with the moment noted, and gives the milliseconds until `klaar` holds;
# undef when the key was lost (then it is pressed again until the screen comes).
sub latentie {
  my ($p, $toets, $klaar) = @_;
  my $voor = $p->toetsen($toets);
  my $gezien = $p->wacht_tot($klaar, 2);
  return 1000 * ($gezien - $voor) if defined $gezien;
  moet($p->druk_tot($toets, $klaar), "\"$toets\" never led on");
  return undef;
}

# Plays one game from its first announcement; `plan` gives the outcome of each question:
# "tijd" lets the clock run out, "goed" answers right, "fout" wrong. `bij_eerste` runs once the
# first question shows, with the moment it was seen.
sub speel {
  my ($p, $plan, $bij_eerste) = @_;
  my $vorige = 'tijd';
  for my $i (0 .. $#$plan) {
    my $soort = $plan->[$i];
    my $vraag_gezien;
    if ($vorige eq 'goed') {
      # The same turn goes on: the place leaves its box, then the next one comes.
      moet($p->wacht_tot(sub { plaats(@_) eq '' }, 20), 'the place never left its box');
      $vraag_gezien = moet($p->wacht_tot(\&is_vraag, 20), 'no next question');
    } else {
      moet($p->wacht_tot(\&is_aankondiging, 30), 'no announcement');
      $vraag_gezien = moet($p->druk_tot('Space', \&is_vraag), 'no question');
    }
    $bij_eerste->($vraag_gezien) if $i == 0 && $bij_eerste;
    my $juist = moet($LETTER{ plaats($p->scherm) }, 'a place not in the table');
    if ($soort eq 'tijd') {
      my $om = moet($p->wacht_op_tekst('T I J D   I S   O M', 25), 'the clock never ran out');
      push @klok, $om - $vraag_gezien - $PAUZE_2S;
    } else {
      my $letter = $soort eq 'goed' ? $juist : ($juist eq 'A' ? 'B' : 'A');
      my $ms = latentie($p, $letter, sub { cel(\@_, 14, 30) eq $letter });
      push @echo, $ms if defined $ms;
    }
    $vorige = $soort;
  }
  moet($p->wacht_op_tekst('UW SPEL IS AFGELOPEN', 30), 'the game did not end');
}

# The high-score table: a name when it asks one, then its closing wait.
sub naam_en_slot {
  my ($p) = @_;
  moet($p->wacht_tot(sub {
    rij_heeft(\@_, 10, 'HOOGSTE SCORES')
      && (rij_heeft(\@_, 25, 'Voer uw naam in') || rij_heeft(\@_, 25, 'Druk op de spatiebalk'));
  }, 20), 'no high-score table');
  if (grep { /Voer uw naam in/ } $p->scherm) {
    $p->typ('meten');
    $p->toetsen('Enter');
    moet($p->wacht_tot(sub { rij_heeft(\@_, 25, 'Druk op de spatiebalk') }, 5), 'no closing wait');
  }
}

{
  my $p = $SPEL = paneel($BIN);
  $p->starten;
  moet($p->wacht_tot(\&is_titel, 5), 'no title');
  sleep 1;
  $scherm{titel} = venster($p, $DUUR);

  moet($p->druk_tot('Space', 'Wilt U instrukties? (J/N)'), 'no instructions question');
  sleep 1;
  $scherm{vraag_instructies} = venster($p, $DUUR);
  my $ms = latentie($p, 'j', sub { grep { /INSTRUKTIES LANDWIJZER:/ } @_ });
  push @j, $ms if defined $ms;
  sleep 1;
  $scherm{regels} = venster($p, $DUUR);

  moet($p->druk_tot('Space', 'Kies het aantal spelers'), 'no player count');
  sleep 1;
  $scherm{aantal} = venster($p, $DUUR);

  moet($p->druk_tot('1', \&is_aankondiging), 'no announcement');
  sleep 1;
  $scherm{aankondiging} = venster($p, $DUUR);

  # The question is measured while its clock runs, ending well before it runs out at 10.99 s.
  speel($p, [qw(tijd goed fout fout)], sub {
    my ($gezien) = @_;
    sleep max(0, $gezien + 0.3 - time);
    $scherm{vraag} = venster($p, min($DUUR, 10.3));
  });
  naam_en_slot($p);
  sleep 1;
  $scherm{hoogste} = venster($p, $DUUR);
  moet($p->druk_tot('Space', \&is_titel), 'no title after the table');

  for (1 .. $EXTRA_SPELEN) {
    moet($p->druk_tot('Space', 'Wilt U instrukties? (J/N)'), 'no instructions question');
    moet($p->druk_tot('n', 'Kies het aantal spelers'), 'no player count');
    moet($p->druk_tot('1', \&is_aankondiging), 'no announcement');
    speel($p, [qw(tijd fout fout)]);
    naam_en_slot($p);
    moet($p->druk_tot('Space', \&is_titel), 'no title after the table');
  }

  for (1 .. $J_RONDES) {
    moet($p->druk_tot('Space', 'Wilt U instrukties? (J/N)'), 'no instructions question');
    sleep 0.2 + rand 0.06;  # a random point of the sparkle pass
    my $ms = latentie($p, 'j', sub { grep { /INSTRUKTIES LANDWIJZER:/ } @_ });
    push @j, $ms if defined $ms;
    $p->toetsen('Escape');
    moet($p->wacht_tot(\&is_titel, 5), 'no title after Esc on the rules page');
  }
  sleep 0.3 + rand 0.11;
  push @$esc, esc_tot_einde($p);
  $p->stop;
  undef $SPEL;
}

# -- Peers -----------------------------------------------------------------------------------------

my @peers;
for my $peer (@PEERS) {
  my ($naam, $waar) = split /\|/, $peer, 2;
  my $p = paneel("/usr/games/$naam");
  $p->starten;
  sleep 1.5;
  push @peers, [$naam, $waar, venster($p, $DUUR)];
  $p->stop;
}

# -- The tables ------------------------------------------------------------------------------------

sub eerste_regel { my ($c) = @_; my $u = `$c 2>/dev/null`; ($u // '') =~ /^(.*)$/m ? $1 : '?' }
my ($cpu) = eerste_regel('grep -m1 "model name" /proc/cpuinfo') =~ /:\s*(.*)/;
my $bron = eerste_regel("git -C '$FindBin::Bin' rev-parse --short HEAD");
$bron .= ' with changes not committed'
  if eerste_regel("git -C '$FindBin::Bin/..' status --porcelain -- console content game screen highscore CMakeLists.txt") ne '';
printf "%s (%s, commit %s) and peers in tmux %s, 80x25, TERM=tmux-256color, %.0f s per screen\n\n",
  eerste_regel("'$BIN' --version"), $BIN, $bron, (split ' ', eerste_regel('tmux -V'))[1], $DUUR;
printf "Machine: %s, %s cores, %s, Linux %s; %s\n\n", $cpu // '?', eerste_regel('nproc'),
  eerste_regel('free -h | awk "/^Mem:/ { print \$2 \" memory\" }"'), eerste_regel('uname -r'),
  strftime('%Y-%m-%d %H:%M UTC', gmtime);

my @SCHERMEN = (
  # key, what it is, CPU target, bytes/s target
  ['titel',             'title (scrolls, twinkles)',         1.0, 2048],
  ['vraag_instructies', 'instructions question (sparkles)',  1.0, undef],
  ['regels',            'rules page (waits)',                0.005, 0],
  ['aantal',            'player count (sparkles)',           1.0, undef],
  ['aankondiging',      'announcement (sparkles)',           1.0, undef],
  ['vraag',             'question, clock running (waits)',   0.05, 0],
  ['hoogste',           'high-score closing wait (sparkles)', 1.0, undef],
);

sub rij {
  my ($naam, $m, $cpu_doel, $bytes_doel) = @_;
  my @mis;
  push @mis, 'CPU' if defined $cpu_doel && $m->{cpu} > $cpu_doel;
  push @mis, 'bytes' if defined $bytes_doel && $m->{bps} > $bytes_doel;
  push @mis, 'ended early' unless $m->{loopt};
  printf "| %-40s | %6.2f | %6.2f | %8.0f | %9.1f | %8.0f | %8.2f | %-18s |\n", $naam, $m->{cpu},
    $m->{cpu_stat}, $m->{bps}, $m->{beelden}, $m->{schaduw}, $m->{piek_mb},
    !defined $cpu_doel ? '' : @mis ? 'MISS: ' . join(', ', @mis) : 'ok';
}

print "| screen                                   |  CPU % | stat % |  bytes/s | redraws/s | shades/s | peak MiB | against the target |\n";
print "|------------------------------------------|-------:|-------:|---------:|----------:|---------:|---------:|--------------------|\n";
rij($_->[1], $scherm{ $_->[0] }, $_->[2], $_->[3]) for @SCHERMEN;
rij("peer: $_->[0] ($_->[1])", $_->[2]) for @peers;
print "| target: a screen that waits              |   0.00 |        |        0 |           |          |          |                    |\n";
print "| target: a question, its clock running    | <=0.05 |        |        0 |           |          |          |                    |\n";
print "| target: a screen that animates           | <= 1.0 |        |  <= 2048 |           |          |          | (bytes: the title) |\n";

# The waiting screens and the peers: CPU and how often the process was woken.
print "\n| waiting                                  |  CPU % | wake-ups/s |\n";
print "|------------------------------------------|-------:|-----------:|\n";
for my $s (grep { $_->[0] =~ /^(titel|regels|vraag)$/ } @SCHERMEN) {
  printf "| %-40s | %6.3f | %10.1f |\n", $s->[1], $scherm{ $s->[0] }{cpu}, $scherm{ $s->[0] }{wekken};
}
printf "| %-40s | %6.3f | %10.1f |\n", "peer: $_->[0] ($_->[1])", $_->[2]{cpu}, $_->[2]{wekken} for @peers;

# A row of the second table; the verdict goes by the median, and a maximum past the target is
# named beside it. A row without a target (`te_veel` undef) has no verdict.
sub tijdrij {
  my ($naam, $formaat, $waarden, $doel, $te_veel) = @_;
  my @w = sort { $a <=> $b } @$waarden;
  my $oordeel = !defined $te_veel ? ''
    : !@w ? 'MISS: no sample'
    : $te_veel->($w[$#w / 2]) ? 'MISS'
    : $te_veel->($w[-1]) ? 'ok; max over' : 'ok';
  printf "| %-50s | %3d | %-26s | %-17s | %-13s |\n", $naam, scalar @w,
    spreiding($formaat, @w), $doel, $oordeel;
}
print "\n| timing and start-up                                |   n | median (min-max)           | target            |               |\n";
print "|----------------------------------------------------|----:|----------------------------|-------------------|---------------|\n";
tijdrij('start to first screen (loading screen), ms', '%.1f', $eerste, '< 30', sub { $_[0] >= 30 });
tijdrij('start to title screen, ms', '%.1f', $titel, '< 30', sub { $_[0] >= 30 });
tijdrij('start to title screen with --stil, ms', '%.1f', $titel_stil, '< 30', sub { $_[0] >= 30 });
tijdrij('Pss MiB on the title (the game\'s own memory)', '%.2f', $pss, '<= 3', sub { $_[0] > 3 });
tijdrij('the same with --stil', '%.2f', $pss_stil, '<= 3', sub { $_[0] > 3 });
tijdrij('resident MiB on the title (Rss, beside it)', '%.2f', $rss, '', undef);
tijdrij('the same with --stil', '%.2f', $rss_stil, '', undef);
tijdrij('lone Esc on the title to process end, ms', '%.1f', $esc, '<= 40', sub { $_[0] > 40 });
tijdrij('the same with --stil, ms', '%.1f', $esc_stil, '<= 40', sub { $_[0] > 40 });
my $frame_ms = 1000 * $FRAME;
tijdrij('"j" on the instructions question to rules page, ms', '%.2f', \@j,
  sprintf('<= %.1f (a frame)', $frame_ms), sub { $_[0] > $frame_ms });
tijdrij('letter on a question to its echo, ms', '%.2f', \@echo,
  sprintf('<= %.1f (a frame)', $frame_ms), sub { $_[0] > $frame_ms });
# Every run-out counts here, not only the median: the clock is to be right each time.
my @buiten = grep { abs($_ - $KLOK_DOEL) > $TICK } @klok;
printf "| %-50s | %3d | %-26s | %-17s | %-13s |\n", 'answer clock run-out, s', scalar @klok,
  spreiding('%.3f', @klok), sprintf('%.3f +- %.3f', $KLOK_DOEL, $TICK),
  !@klok ? 'MISS: no sample' : @buiten ? 'MISS: ' . @buiten . ' outside' : 'ok';
