#include <cstdio>

int main() {
  std::puts("Kelvane Simulator: the main window is not built yet.");
  return 0;
}
