# Logs what a pane's program writes to its terminal, as tmux hands it on (pipe-pane -o): one
# line per read, "time bytes shades", where shades counts the light-shade glyphs (U+2591) in it;
# with RAW, the bytes themselves too, one read after the other, for a replay.
#
#   perl opname.pl LOG [RAW]     (LOG.klaar appears once it listens)
use strict;
use warnings;
use Time::HiRes qw(time);

my ($log, $ruw) = @ARGV;
open(my $uit, '>', $log) or die "$log: $!";
$uit->autoflush(1);
my $bytes;
if (defined $ruw) {
  open($bytes, '>:raw', $ruw) or die "$ruw: $!";
  $bytes->autoflush(1);
}
open(my $klaar, '>', "$log.klaar") or die "$log.klaar: $!";
close $klaar;
binmode STDIN;
while (sysread(STDIN, my $blok, 65536)) {
  my $nu = time;
  my $schaduwen = () = $blok =~ /\xe2\x96\x91/g;
  print $bytes $blok if $bytes;
  printf $uit "%.6f %d %d\n", $nu, length $blok, $schaduwen;
}
