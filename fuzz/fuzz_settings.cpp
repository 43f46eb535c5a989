// LoadSettings on any bytes; what it loads must save and load back unchanged.
#include "app/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace stratomat;
  const std::u16string input = fuzz::WorkFile("input.dat");
  const std::u16string output = fuzz::WorkFile("output.dat");
  fuzz::WriteInput(input, data, size);
  Settings loaded;
  (void)LoadSettings(input, loaded);  // whatever it found, what it loaded must come back
  if (!SaveSettings(output, loaded)) fuzz::Finding("settings could not be saved");
  Settings again;
  (void)LoadSettings(output, again);  // compared below
  if (!(again == loaded)) fuzz::Finding("settings changed through save and load");
  return 0;
}
