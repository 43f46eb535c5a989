// LoadWindowOptions on any bytes; what it loads must save and load back unchanged.
#include "fuzz_support.h"
#include "ui/window_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace stratomat;
  const std::u16string input = fuzz::WorkFile("options.ini");
  const std::u16string output = fuzz::WorkFile("saved.ini");
  fuzz::WriteInput(input, data, size);
  const WindowOptions loaded = LoadWindowOptions(input);
  if (!SaveWindowOptions(output, loaded)) fuzz::Finding("options could not be saved");
  if (!(LoadWindowOptions(output) == loaded)) fuzz::Finding("options changed through save and load");
  return 0;
}
