# Why a lone Esc on the title takes as long as it does: presses Esc at a known point of the
# title's pass (d ms after a redraw reached tmux, for several d) and prints how long the program
# then takes to end, a few fresh starts each, as a Markdown table.
#
#   perl bench/esc_fase.pl [binary [game options ...]]    (default: build-bench/landwijzer)
use strict;
use warnings;
use Cwd ();
use File::Temp qw(tempdir);
use FindBin;
use Time::HiRes qw(time sleep);

use lib $FindBin::Bin;
use Paneel;
use Proces;

my ($bin, @opties) = @ARGV;
$bin = Cwd::abs_path($bin // "$FindBin::Bin/../build-bench/landwijzer");
my @FASEN = (5, 30, 55, 80, 105);  # ms after a redraw; the title passes every 109.9 ms
my $STARTS = 4;

my $werk = tempdir(CLEANUP => 1);
my $volgnummer = 0;

# The moment of the last read in the output log.
sub laatste_uitvoer {
  my ($log) = @_;
  open(my $f, '<', $log) or return 0;
  my $t = 0;
  while (<$f>) { $t = $1 if /^(\S+) / }
  return $t;
}

my @rij;
for my $fase (@FASEN) {
  my @ms;
  for (1 .. $STARTS) {
    my $p = Paneel->new(map => "$werk/" . ++$volgnummer, programma => [$bin, @opties]);
    $p->starten;
    defined $p->wacht_op_tekst('[Esc] = Einde', 5) or die "esc_fase.pl: no title\n";
    sleep 0.5;
    # A redraw that has only just come: the pass's wait began right after it.
    my $vorige = laatste_uitvoer($p->{log});
    my $nieuw;
    do { sleep 0.0005; $nieuw = laatste_uitvoer($p->{log}) }
      until $nieuw > $vorige && time - $nieuw < 0.002;
    sleep $nieuw + $fase / 1000 - time;
    my $pid = $p->pid;
    my $voor = $p->toetsen('Escape');
    sleep 0.0001 while Proces::loopt($pid);
    push @ms, 1000 * (time - $voor);
    $p->stop;
  }
  @ms = sort { $a <=> $b } @ms;
  push @rij, sprintf '%.1f-%.1f', $ms[0], $ms[-1];
}
print '| Esc d ms after the pass\'s redraw | ', join(' | ', @FASEN), " |\n";
print '|---|', join('|', map { '---' } @FASEN), "|\n";
print '| Esc to end, ms | ', join(' | ', @rij), " |\n";
