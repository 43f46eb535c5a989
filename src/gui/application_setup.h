#pragma once

namespace stratomat {

// Names the application "Stratomat" (message-box captions and the standard folders)
// and chooses a font that shows Japanese, 13 pixels high as the windows were laid out.
// Call once, after the QApplication exists.
void SetUpApplication();

}  // namespace stratomat
