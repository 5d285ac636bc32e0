/*
 * Hands the engine a factory that builds the application object on the engine it receives.
 */
#include <memory>

#include "app.h"
#include "engine/runner.h"

int main(int argc, char** argv) {
  return eng::run_main(argc, argv, [](eng::Engine& e) { return std::make_unique<zandri::App>(e); });
}
