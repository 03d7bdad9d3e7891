#include <QApplication>

#include "qt_user_dialogs.h"
#include "russian_translation.h"
#include "tform1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  installRussianTranslation(application);
  QtUserDialogs dialogs;
  TForm1 form(dialogs);
  dialogs.setParentWindow(&form);
  form.show();
  return application.exec();
}
