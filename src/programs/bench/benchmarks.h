#pragma once

#include <string>

namespace velkor {
class ConfigDatabase;
class PlayerStore;
class Random;
}  // namespace velkor

/// Each benchmark makes its own world and reports its own figures.
namespace velkor::bench {

void Config();
void Race();

void Scenery();
void Server();
/// One round of that many matches, in a world of its own: what a profiler compares.
void ServerRound(int matches);
void Net();
void Frame();
void Series();
void Ui();
/// Pinned, the backend has a core of its own and the load the others. Given `steadyPhases`, only that many
/// phases of the steady load run, for their latency.
void Backend(bool pin, int steadyPhases = 0);
/// A hostile stranger's attack on the real backend, with the honest players' figures beside the attacker's.
void BackendAttack(const std::string& attack);
/// The leaderboard route's reads of the store, on every kind of board, with that many players stored.
void Leaderboards(int players);
/// Players as a real server would have stored them, committed.
void FillPlayers(PlayerStore& store, int players, const ConfigDatabase& catalogue, Random& random);
/// Ten writers to the real `velkor-backend` with 100,000 players stored, alone and beside eight clients that
/// read the leaderboards in a loop: the attack "boards".
void BoardReaders();
void Menu();
/// For that many minutes of the wall clock.
void Soak(double minutes);

}  // namespace velkor::bench
