#pragma once

#include <gtest/gtest.h>

#include "util/byte_writer.h"
#include "util/bytes.h"

namespace stratomat::testing {

// What a drawing or figure model writes; the test fails when it refuses.
template <class Model>
Bytes Written(Model& model) {
  MemorySink sink;
  EXPECT_TRUE(model.FileOut(sink)) << model.LastFailure().text;
  return sink.bytes;
}

// Reads bytes into a model, saying why when it refuses.
template <class Model>
::testing::AssertionResult Reads(Model& model, const Bytes& bytes) {
  if (model.FileIn(bytes)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << model.LastFailure().text << " at " << model.LastFailure().offset;
}

}  // namespace stratomat::testing
