# One program in a tmux pane of its own (a private server, 80x25 by default), driven through a
# control-mode client: keys go in and the pane is read back without starting a tmux process
# each time, so a look at the pane costs about a tenth of a millisecond. Everything the program
# writes to the terminal is also logged by opname.pl, one line per read: time, bytes, shades.
#
#   my $p = Paneel->new(map => $dir, programma => [$bin]);
#   $p->starten;                       # the program runs from here; $p->{start} is the moment
#   my $t = $p->wacht_op_tekst('Druk op de spatiebalk');
#   $p->toetsen('Escape');
package Paneel;

use strict;
use warnings;
use File::Basename qw(dirname);
use File::Path qw(make_path);
use IPC::Open2 qw(open2);
use POSIX qw(mkfifo);
use Time::HiRes qw(time sleep);

my $OPNAME = dirname(__FILE__) . '/opname.pl';
my $POLL_PAUZE = 0.0002;  # seconds between two looks at the pane

sub citeer { my ($s) = @_; $s =~ s/'/'\\''/g; return "'$s'" }

# Sets up the server and the pane; the program waits behind a fifo until `starten`.
# map: a fresh directory for this pane (socket, log, the program's working directory);
# programma: the command and its arguments; omgeving: more "NAME=value" for the program; ruw: a
# file that gets the bytes written to the terminal as well.
sub new {
  my ($klasse, %a) = @_;
  my $self = bless {
    map       => $a{map},
    programma => $a{programma},
    omgeving  => $a{omgeving} // [],
    breedte   => $a{breedte} // 80,
    hoogte    => $a{hoogte} // 25,
    term      => $a{term} // 'tmux-256color',
    ruw       => $a{ruw},
  }, $klasse;
  my $m = $self->{map};
  make_path("$m/werk");
  $self->{socket} = "$m/tmux.sock";
  $self->{log}    = "$m/opname.log";
  open(my $c, '>', "$m/tmux.conf") or die "$m/tmux.conf: $!";
  print $c "set -g status off\n";
  close $c;
  mkfifo("$m/go", 0600) or die "mkfifo $m/go: $!";

  my $omgeving = join ' ', map { citeer($_) } ("TERM=$self->{term}", "HOME=$m/werk",
    @{ $self->{omgeving} });
  my $opdracht = join ' ', map { citeer($_) } @{ $self->{programma} };
  # bash's clock is read after the fifo opens, right before the exec of the program.
  my $binnen = "cd " . citeer("$m/werk") . " && read -r _ <" . citeer("$m/go")
    . " && printf '%s\\n' \"\$EPOCHREALTIME\" >" . citeer("$m/start")
    . " && exec env $omgeving $opdracht";
  $self->tmux('new-session', '-d', '-x', $self->{breedte}, '-y', $self->{hoogte}, '-s', 'meet',
    'exec bash -c ' . citeer($binnen));
  $self->tmux('pipe-pane', '-o', '-t', 'meet',
    join(' ', 'exec perl', map { citeer($_) } $OPNAME, $self->{log}, $self->{ruw} // ()));
  for (1 .. 500) { last if -e "$self->{log}.klaar"; sleep 0.01 }
  die "opname.pl never started\n" unless -e "$self->{log}.klaar";

  $self->{client} = open2(my $uit, my $in, 'tmux', '-S', $self->{socket}, '-C',
    'attach-session', '-t', 'meet', '-f', 'no-output,ignore-size');
  $in->autoflush(1);
  @$self{qw(uit in)} = ($uit, $in);
  $self->antwoord;  # the block of the attach itself
  $self->{pid} = ($self->opdracht(qq{display -p -t meet '#{pane_pid}'}))[0];
  return $self;
}

# Runs one tmux command as a separate client (for the set-up, before the control client).
sub tmux {
  my ($self, @argumenten) = @_;
  system('tmux', '-S', $self->{socket}, '-f', "$self->{map}/tmux.conf", @argumenten) == 0
    or die "tmux @argumenten failed\n";
}

# Reads up to the end of the next command's reply; gives its lines, or () once the server is
# gone. Notifications between replies are skipped.
sub antwoord {
  my ($self) = @_;
  my $uit = $self->{uit};
  my ($binnen, @regels) = (0);
  while (defined(my $regel = <$uit>)) {
    chomp $regel;
    if (!$binnen) {
      $binnen = 1 if $regel =~ /^%begin \d+ \d+ \d+$/;
      return () if $regel =~ /^%exit/;
      next;
    }
    return @regels if $regel =~ /^%(?:end|error) \d+ \d+ \d+$/;
    push @regels, $regel;
  }
  return ();
}

# One command through the control client; its output lines.
sub opdracht {
  my ($self, $opdracht) = @_;
  return () unless $self->{in};
  print { $self->{in} } "$opdracht\n" or return ();
  return $self->antwoord;
}

# Lets the program run; $self->{start} is the moment just before its exec.
sub starten {
  my ($self) = @_;
  open(my $go, '>', "$self->{map}/go") or die "$self->{map}/go: $!";
  print $go "\n";
  close $go;
  for (1 .. 500) { last if -s "$self->{map}/start"; sleep 0.002 }
  open(my $s, '<', "$self->{map}/start") or die "no start time\n";
  chomp($self->{start} = <$s>);
}

sub pid { $_[0]{pid} }

# Presses keys by their tmux names ("Escape", "Space", "j", "Enter"); gives the moment just
# before the command went to the server.
sub toetsen {
  my ($self, @namen) = @_;
  my $moment = time;
  $self->opdracht(join ' ', 'send-keys -t meet', map { citeer($_) } @namen);
  return $moment;
}

# Types a text literally.
sub typ {
  my ($self, $tekst) = @_;
  $self->opdracht('send-keys -l -t meet ' . citeer($tekst));
}

# The pane's rows as UTF-8 text, index 0 for row 1.
sub scherm {
  my ($self) = @_;
  my @rijen = $self->opdracht('capture-pane -p -t meet');
  utf8::decode($_) for @rijen;
  return @rijen;
}

# Looks at the pane until `klaar` holds for its rows; the moment it was first seen, or undef
# after `maximaal` seconds.
sub wacht_tot {
  my ($self, $klaar, $maximaal) = @_;
  my $einde = time + ($maximaal // 20);
  while (time < $einde) {
    my @rijen = $self->scherm;
    my $gezien = time;
    return undef unless @rijen;
    return $gezien if $klaar->(@rijen);
    sleep $POLL_PAUZE;
  }
  return undef;
}

# A test of the rows that holds when `tekst` stands anywhere on the pane.
sub toont { my ($tekst) = @_; return sub { grep { index($_, $tekst) >= 0 } @_ } }

sub wacht_op_tekst {
  my ($self, $tekst, $maximaal) = @_;
  return $self->wacht_tot(toont($tekst), $maximaal);
}

# Presses a key until `klaar` holds (a test of the rows, or a text that shows): a screen that
# empties the keyboard buffer first throws away a key that came while it was being drawn. The
# moment it was seen, or undef.
sub druk_tot {
  my ($self, $toets, $klaar, $maximaal) = @_;
  $klaar = toont($klaar) unless ref $klaar;
  my $einde = time + ($maximaal // 20);
  while (time < $einde) {
    $self->toetsen($toets);
    my $gezien = $self->wacht_tot($klaar, 1.5);
    return $gezien if defined $gezien;
  }
  return undef;
}

# What reached the terminal between two moments, from the log: bytes, light shades, and the
# redraws, counted as bursts of output with more than 10 ms of silence between them: the game's
# screens pass once a tick (55 ms) or slower, so what one pass draws is one burst.
sub uitvoer {
  my ($self, $van, $tot) = @_;
  my %som = (bytes => 0, schaduwen => 0, beelden => 0);
  open(my $f, '<', $self->{log}) or return \%som;
  my $vorige;
  while (<$f>) {
    my ($t, $bytes, $schaduwen) = /^(\S+) (\d+) (\d+)$/ or next;
    next if $t < $van || $t > $tot;
    $som{bytes} += $bytes;
    $som{schaduwen} += $schaduwen;
    $som{beelden}++ if !defined $vorige || $t - $vorige > 0.010;
    $vorige = $t;
  }
  return \%som;
}

# Ends the server and with it the program, if it still runs.
sub stop {
  my ($self) = @_;
  close $self->{in} if $self->{in};
  delete $self->{in};
  system("tmux -S " . citeer($self->{socket}) . " kill-server >/dev/null 2>&1");
  waitpid($self->{client}, 0) if $self->{client};
  delete $self->{client};
}

sub DESTROY { $_[0]->stop }

1;
