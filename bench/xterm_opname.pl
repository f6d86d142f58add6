# Records what the terminal version writes to an xterm (TERM=xterm-256color, 80x25) on the title
# and on a question, for bench/web.mjs to replay in xterm.js: the bytes of every read, a log of
# their moments and sizes, and the moments the title and the question first showed.
#
#   perl bench/xterm_opname.pl BINARY DIR    (writes DIR/bytes, DIR/opname.log, DIR/momenten)
use strict;
use warnings;
use File::Basename qw(dirname);
use File::Spec;
use File::Temp qw(tempdir);
use Time::HiRes qw(time sleep);
use lib dirname(__FILE__);
use Paneel;

my ($programma, $uit) = @ARGV;
$programma = File::Spec->rel2abs($programma) if defined $programma;
die "usage: xterm_opname.pl BINARY DIR\n" unless defined $uit && -x $programma;
my $p = Paneel->new(map => tempdir(CLEANUP => 1), programma => [$programma, '--stil'],
  term => 'xterm-256color', ruw => "$uit/bytes");
$p->starten;
my $titel = $p->wacht_op_tekst('ZOR Software') // die "no title\n";
# The title as long as the bench measures it, and a little more.
sleep 14;
$p->druk_tot('Space', 'Wilt U instrukties? (J/N)') // die "no instructions question\n";
$p->druk_tot('n', 'Kies het aantal spelers') // die "no player count\n";
$p->druk_tot('1', 'SPELER  1') // die "no announcement\n";
my $vraag = $p->druk_tot('Space', 'Kies de provincie:') // die "no question\n";
sleep 2;
$p->stop;
system('cp', $p->{log}, "$uit/opname.log") == 0 or die "no log\n";
open(my $m, '>', "$uit/momenten") or die "$uit/momenten: $!";
printf $m "titel %.6f\nvraag %.6f\n", $titel, $vraag;
close $m;
