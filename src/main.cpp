#include <cstdio>

#include "build_info.h"

int main() {
  std::printf("Zandri %s\n", zandri::version());
  return 0;
}
