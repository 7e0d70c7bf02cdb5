/*
 * Hands out integers from one counter shared by the process and maps them, table by table, to an
 * effect and perhaps one of its particles. Tables join a global list when built and leave it when
 * destroyed, which lets a handle be looked up without its table.
 */
#include "scene/EffectHandleTable.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

namespace {

// Every table alive in the process, so that a name can be resolved without knowing its world.
std::vector<EffectHandleTable*> g_tables;
int g_lastHandle = 0;

int NextHandle() {
    // 0 means no effect; past the largest int the names start again from 1.
    g_lastHandle = g_lastHandle == INT_MAX ? 1 : g_lastHandle + 1;
    return g_lastHandle;
}

}  // namespace

template <typename Predicate>
void EffectHandleTable::ForgetWhere(Predicate matches) {
    for (auto it = entries.begin(); it != entries.end();) {
        // Erasing returns the next entry, so the loop header must not advance as well.
        it = matches(it->second) ? entries.erase(it) : std::next(it);
    }
}

EffectHandleTable::EffectHandleTable() { g_tables.push_back(this); }

EffectHandleTable::~EffectHandleTable() { g_tables.erase(std::find(g_tables.begin(), g_tables.end(), this)); }

int EffectHandleTable::Name(Effect* effect, Particle* particle) {
    // Only particle names are replaced; naming an effect itself again leaves its earlier handles
    // working.
    if (particle) ForgetWhere([particle](const Entry& entry) { return entry.particle == particle; });
    const int handle = NextHandle();
    entries[handle] = {effect, particle};
    return handle;
}

const EffectHandleTable::Entry* EffectHandleTable::Find(int handle) const {
    const auto found = entries.find(handle);
    return found == entries.end() ? nullptr : &found->second;
}

EffectHandleTable* EffectHandleTable::Holding(int handle) {
    // The counter does not hand out 0, so no table needs searching.
    if (handle == 0) return nullptr;
    for (EffectHandleTable* table : g_tables) {
        if (table->Find(handle)) return table;
    }
    return nullptr;
}

void EffectHandleTable::Forget(int handle) { entries.erase(handle); }

void EffectHandleTable::ForgetEffect(const Effect* effect) {
    ForgetWhere([effect](const Entry& entry) { return entry.effect == effect; });
}
