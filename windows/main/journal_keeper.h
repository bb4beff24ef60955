// SPDX-License-Identifier: GPL-3.0-or-later
// How a session is kept in its journal: a left-over is offered back first and, as the user
// answers, resumed, saved as a file or let go; then the journal starts, afresh or written anew
// from the session resumed, and every move is appended to it.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "battle/session.h"
#include "windows/main/session_journal.h"

namespace journal_keeper {

// Keeps `session` in `journal` from now on; the questions and warnings belong to `owner`, and a
// journal that cannot be written is told to `say` once.
void keep(QWidget* owner, battle::Session& session, SessionJournal& journal,
          const std::function<void(const QString&)>& say);

}  // namespace journal_keeper
