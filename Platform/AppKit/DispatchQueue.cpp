#include "DispatchQueue.h"

#include <glib.h>

#include <memory>

namespace {

using Work = std::function<void()>;

gboolean runOnce(gpointer data) {
    (*static_cast<Work*>(data))();
    return G_SOURCE_REMOVE;
}

void destroyWork(gpointer data) {
    // The source owns the work from the moment it is attached.
    std::unique_ptr<Work> owned(static_cast<Work*>(data));
}

} // namespace

DispatchQueue& DispatchQueue::main() {
    static DispatchQueue queue;
    return queue;
}

void DispatchQueue::async(std::function<void()> work) {
    auto owned = std::make_unique<Work>(std::move(work));
    // The default context is the one the event loop runs; an idle source runs after pending events.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, &runOnce, owned.release(), &destroyWork);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}
