#pragma once

class QLocale;
class QTranslator;

namespace stratomat {

// Names the application "Stratomat" (message-box captions and the standard folders),
// gives its windows the program's icon, chooses a font that shows Japanese, 13 pixels
// high as the windows were laid out, and loads Qt's own translations for the system's
// language. Call once, after the QApplication exists.
void SetUpApplication();

// Installs Qt's translations for locale (its dialogs and standard buttons), from the
// folder Qt was built to read them from. The translator, owned by the application, or
// null when none is installed for that language.
QTranslator* InstallQtTranslations(const QLocale& locale);

}  // namespace stratomat
