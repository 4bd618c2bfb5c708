// The headless game runner.
#include <cstdio>

int main() {
  std::puts("valdra: headless runner");
  return 0;
}
