#include "engine/Debug.h"

int main() {
  engine::Debug::AddSink(engine::ConsoleSink);
  engine::Debug::Log("lantern");
  return 0;
}
