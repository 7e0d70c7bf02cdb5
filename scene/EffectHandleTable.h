#pragma once

#include <unordered_map>

class Effect;
class Particle;

// Integer names for effects, and for single particles of effects, handed to game code that must
// not keep pointers into the particle manager: an effect is freed once its particles are gone, and
// a name that outlives it then finds nothing. Names are unique across every table of the process
// and never reused, so a name from a world that is gone matches nothing in the next one.
class EffectHandleTable {
public:
    struct Entry {
        Effect* effect;
        Particle* particle;  // null when the name is the effect's own
    };

    EffectHandleTable();
    ~EffectHandleTable();
    EffectHandleTable(const EffectHandleTable&) = delete;
    EffectHandleTable& operator=(const EffectHandleTable&) = delete;

    // A new name for the effect, or for one of its particles; a particle named before (an effect
    // that reuses its particles as a ring) loses its old name.
    int Name(Effect* effect, Particle* particle = nullptr);
    // What the name stands for in this table, or null.
    const Entry* Find(int handle) const;
    // The table of the process that holds the name, or null.
    static EffectHandleTable* Holding(int handle);
    void Forget(int handle);
    // Forgets the effect's name and the names of its particles.
    void ForgetEffect(const Effect* effect);
    std::size_t Size() const { return entries.size(); }

private:
    template <typename Predicate>
    void ForgetWhere(Predicate matches);

    std::unordered_map<int, Entry> entries;
};
