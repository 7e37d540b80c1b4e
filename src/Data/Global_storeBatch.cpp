// Global::StoreBatch: several setters' values written to the save store with one flush, so that a
// kill between them cannot leave one on disk without the other.
#include "Data/Global.h"

namespace Data {

Global::StoreBatch::StoreBatch() {
    ++store_batch_depth;
}

Global::StoreBatch::~StoreBatch() {
    commit();
}

bool Global::StoreBatch::commit() {
    if (!open_) return true;
    open_ = false;
    if (--store_batch_depth > 0) return true;  // an outer batch flushes
    auto store = std::move(store_batch_pending);
    std::string what = std::move(store_batch_what);
    store_batch_pending.reset();
    store_batch_what.clear();
    return !store || FlushStore(store, what);
}

}  // namespace Data
