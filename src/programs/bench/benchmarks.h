#pragma once

/// Each benchmark makes its own world and reports its own figures.
namespace velkor::bench {

void Config();
void Race();

void Scenery();
void Server();
void Net();
void Frame();
void Series();
void Ui();
/// Pinned, the backend has a core of its own and the load the others.
void Backend(bool pin);
/// The leaderboard route's reads of the store, on every kind of board, with that many players stored.
void Leaderboards(int players);
void Menu();
/// For that many minutes of the wall clock.
void Soak(double minutes);

}  // namespace velkor::bench
