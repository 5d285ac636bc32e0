// Writes every generated resource into the folder given as the only argument.
#include <cstdio>
#include <exception>

#include "assetgen/assetgen.h"

// The registry is included twice: entries become declarations here and calls in main, so the two
// lists cannot differ.
#define GENERATOR(name) void name(assetgen::Context&);
#include "assetgen_registry.inc"
#undef GENERATOR

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
    return 2;
  }
  assetgen::Context ctx(argv[1]);
  try {
// Generators share one context and run in registry order; an exception skips the rest.
#define GENERATOR(name) name(ctx);
#include "assetgen_registry.inc"
#undef GENERATOR
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  std::printf("assetgen: %d files\n", ctx.files_written());
  return 0;
}
