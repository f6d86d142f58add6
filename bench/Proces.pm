# What /proc tells of a running process: its CPU time, the bytes it wrote, its memory and whether
# it still runs.
package Proces;

use strict;
use warnings;

# Nanoseconds on a CPU and the number of times a thread was put on a CPU (its wake-ups, and the
# rare preemption), all threads together: the first and third fields of each thread's
# schedstat. Threads that ended before the call no longer count; the game's threads live as long
# as it.
sub schedstat {
  my ($pid) = @_;
  my ($ns, $keer) = (0, 0);
  for my $bestand (glob "/proc/$pid/task/*/schedstat") {
    open(my $f, '<', $bestand) or next;
    my @velden = split ' ', scalar <$f>;
    $ns += $velden[0];
    $keer += $velden[2];
  }
  return ($ns, $keer);
}

# User plus system time in clock ticks (1/CLK_TCK s), from /proc/PID/stat: the whole process.
sub cpu_ticks {
  my ($pid) = @_;
  open(my $f, '<', "/proc/$pid/stat") or return undef;
  my $regel = <$f>;
  $regel =~ s/^.*\) //s;  # past the name, which may hold blanks
  my @velden = split ' ', $regel;
  return $velden[11] + $velden[12];
}

# A field of /proc/PID/io, e.g. wchar: the bytes handed to write() and its kin.
sub io {
  my ($pid, $veld) = @_;
  open(my $f, '<', "/proc/$pid/io") or return undef;
  while (<$f>) { return $1 if /^\Q$veld\E:\s+(\d+)/ }
  return undef;
}

# The peak resident memory in kB (VmHWM).
sub piek_kb {
  my ($pid) = @_;
  open(my $f, '<', "/proc/$pid/status") or return undef;
  while (<$f>) { return $1 if /^VmHWM:\s+(\d+)/ }
  return undef;
}

# The process's own memory and its resident set in kB, from /proc/PID/smaps_rollup: Pss counts
# a page shared with other processes by this process's share of it, Rss counts it whole.
sub geheugen_kb {
  my ($pid) = @_;
  open(my $f, '<', "/proc/$pid/smaps_rollup") or return (undef, undef);
  my %veld;
  while (<$f>) { $veld{$1} = $2 if /^(Pss|Rss):\s+(\d+) kB/ }
  return ($veld{Pss}, $veld{Rss});
}

# Whether the process still runs; one that exited and waits to be reaped counts as gone.
sub loopt {
  my ($pid) = @_;
  open(my $f, '<', "/proc/$pid/stat") or return 0;
  my $regel = <$f> // return 0;
  return $regel !~ /\) Z /;
}

# All the counters at once, with the moment they were read.
sub stand {
  my ($pid) = @_;
  my ($ns, $keer) = schedstat($pid);
  return {
    tijd  => Time::HiRes::time(),
    ns    => $ns,
    keer  => $keer,
    ticks => cpu_ticks($pid),
    wchar => io($pid, 'wchar'),
  };
}

1;
