#pragma once

// Helpers shared by the drawing and figure tests; Model is TJwwData or TJwsData.

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "util/byte_writer.h"

namespace stratomat::testing {

// The model written in version ver with its current options; empty, with a test
// failure, when writing fails.
template <class Model>
Bytes WrittenBytes(Model& model, int ver) {
  MemorySink sink;
  if (!model.FileOut(sink, ver)) {
    ADD_FAILURE() << "write: " << model.LastFailure().text;
    return {};
  }
  return sink.bytes;
}

// Reads bytes and writes them back as the conversion does: in the version read, with
// UTF-16 strings when the file held one. Empty, with a test failure, when either fails.
template <class Model>
Bytes ReadAndWriteBack(Model& model, const Bytes& bytes) {
  if (!model.FileInMemory(bytes.data(), bytes.size())) {
    ADD_FAILURE() << "read: " << model.LastFailure().text << " at offset " << model.LastFailure().offset;
    return {};
  }
  model.SetFileOutOption(model.MojiEncode ? 32 : 0);
  return WrittenBytes(model, model.Enthd.jwVer);
}

// A fixture with a model.
template <class Model>
class ModelFileTest : public ::testing::Test {
 protected:
  Model model;
};

}  // namespace stratomat::testing
