// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The picture as the accessibility tree shows it: a graphic that can be pressed.
class PressablePicture : public QAccessibleWidget {
  public:
    explicit PressablePicture(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // The cast relies on pressablePictures() making this interface only for the key
            // "PictureBox".
            emit static_cast<PictureBox*>(widget())->clicked();
        }
    }
};

QAccessibleInterface* pressablePictures(const QString& key, QObject* object) {
    // The factory is asked about other classes too; returning null leaves those to Qt's remaining
    // factories.
    if (key == QLatin1String("PictureBox") && object != nullptr && object->isWidgetType()) {
        return new PressablePicture(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    // A static local, so the factory is installed once, with the first picture, however many are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(pressablePictures);
        return true;
    }();
    (void)installed;
}
