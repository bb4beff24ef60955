#include "windows/main/battle_log_window.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/qt_controls.h"

BattleLogWindow::BattleLogWindow(const runtime::LogBook& log, QWidget* parent)
    : QDialog(parent), log_(log), lstLog(new QListWidget(this)), cmdCopy(new QPushButton(this)) {
    setObjectName(QStringLiteral("fmBattleLog"));
    setWindowTitle(QStringLiteral("Battle Log"));
    setModal(false);
    resize(520, 420);

    lstLog->setObjectName(QStringLiteral("lstLog"));
    lstLog->setAccessibleName(QStringLiteral("Battle log"));
    lstLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstLog->setUniformItemSizes(true);

    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setText(QStringLiteral("Copy"));
    cmdCopy->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(cmdCopy, QDialogButtonBox::ActionRole);
    connect(cmdCopy, &QPushButton::clicked, this, &BattleLogWindow::cmdCopy_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstLog);
    layout->addWidget(buttons);
    Refresh();
}

void BattleLogWindow::Refresh() {
    const auto& lines = log_.Lines();
    // Lines only ever grow until a restart empties them; anything else is drawn afresh.
    if (static_cast<std::size_t>(lstLog->count()) > lines.size()) {
        lstLog->clear();
    }
    for (std::size_t i = static_cast<std::size_t>(lstLog->count()); i < lines.size(); ++i) {
        lstLog->addItem(runtime::ToQString(lines[i]));
    }
    lstLog->scrollToBottom();
}

void BattleLogWindow::cmdCopy_Click() {
    QGuiApplication::clipboard()->setText(runtime::ToQString(log_.Text()));
}
