// MainScript: the tournament operations. The tournament screens are not built yet, so the
// start-up check has nothing to refresh, and the result screens and message panels of a
// tournament match only say in the log what they would show.

#include "match/main_script.h"

namespace game {

void MainScript::tournamentCheck() {}

void MainScript::redWinsTournament_InFunction() {
    log("tournament match won: no fixture screen yet");
}

void MainScript::blueWinsTournament_InFunction() {
    log("tournament match lost: no fixture screen yet");
}

void MainScript::youCantRestartOpen() {
    log("turnuvada rematch calısmaz");
}

void MainScript::tournamentSureQuitOpen() {
    log("turnuvada cıkılamaz");
}

void MainScript::FixturClose() {
    inFixtureOpenFlag = false;
}

} // namespace game
