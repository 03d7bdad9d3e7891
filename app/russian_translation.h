#pragma once

class QCoreApplication;

// Qt's own texts (standard buttons, file dialogs) in Russian, like the rest of the window.
// Returns false when the translation is not installed; the window then names what it must.
bool installRussianTranslation(QCoreApplication& application);
