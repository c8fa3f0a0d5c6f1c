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
void Backend();
void Menu();
/// For that many minutes of the wall clock.
void Soak(double minutes);

}  // namespace velkor::bench
