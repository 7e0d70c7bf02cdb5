#pragma once

// What the console's "reload pools" and "reload asyncpools" act on: the scene renderer that was
// updated last. It registers itself with DebugPane::SetPoolRebuilder and clears the registration
// before it goes away.
class PoolRebuilder {
public:
    virtual ~PoolRebuilder() = default;
    virtual void RebuildPoolsNow(int categories) = 0;
    virtual void RequestPoolRebuild(int categories) = 0;
};
