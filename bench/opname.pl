# Logs what a pane's program writes to its terminal, as tmux hands it on (pipe-pane -o): one
# line per read, "time bytes shades", where shades counts the light-shade glyphs (U+2591) in it.
#
#   perl opname.pl LOG     (LOG.klaar appears once it listens)
use strict;
use warnings;
use Time::HiRes qw(time);

my ($log) = @ARGV;
open(my $uit, '>', $log) or die "$log: $!";
$uit->autoflush(1);
open(my $klaar, '>', "$log.klaar") or die "$log.klaar: $!";
close $klaar;
binmode STDIN;
while (sysread(STDIN, my $blok, 65536)) {
  my $nu = time;
  my $schaduwen = () = $blok =~ /\xe2\x96\x91/g;
  printf $uit "%.6f %d %d\n", $nu, length $blok, $schaduwen;
}
