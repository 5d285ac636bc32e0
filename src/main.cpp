#include <memory>

#include "build_info.h"
#include "engine/runner.h"

namespace {

// The game until its start script lands: a dark, empty scene.
class BlankGame : public eng::App {
 public:
  explicit BlankGame(eng::Engine& e) {
    e.background = {0.08f, 0.08f, 0.1f, 1};
    e.console.print(std::string("Zandri ") + zandri::version());
  }
};

}  // namespace

int main(int argc, char** argv) {
  return eng::run_main(argc, argv, [](eng::Engine& e) { return std::make_unique<BlankGame>(e); });
}
