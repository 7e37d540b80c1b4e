// G: the debug log. It shows only when a developer attaches a text field to log_text.
#include "Data/G.h"

#include "rt/display/TextField.h"
#include "rt/system/Log.h"

namespace Data {

void G::log(const std::string& message) {
    if (!log_text) return;
    // The newest line stands first.
    if (log_text->visible()) log_text->setText(message + "\n" + log_text->text());
    rt::trace(message);
}

void G::logOrTrace(const std::string& message) {
    if (log_text)
        log(message);
    else
        rt::trace(message);
}

}  // namespace Data
