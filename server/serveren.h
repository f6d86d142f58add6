// The class server's HTTP: the built page, the classes' tables, a game's token and its replay,
// and the teacher's page; every answer within the limits below.
#pragma once

#include <string>

#include "server/kind.h"

struct ServerOpties {
  std::string map;   // the store: a folder a class
  std::string site;  // the built page
  std::string adres = "127.0.0.1";
  int poort = -1;           // -1: the first free one from 8000; 0: any free one
  std::string certificaat;  // with `sleutel`: HTTPS with these PEM files
  std::string sleutel;
  KindGrenzen naspelen;  // of one replay
};

// Serves until SIGINT or SIGTERM; prints the address it listens on first. Gives the exit status
// (1 when it could not start, with the reason on stderr).
int Serveren(const ServerOpties& opties);
