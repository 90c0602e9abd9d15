#include "pipeline/ToolPaths.h"

#include "platform/ResourcesDir.h"

// Every tool path is built from the root that ResourcesDir gives.
ToolPaths ToolPaths::inResourcesFolder() {
    return ToolPaths{ResourcesDir::root()};
}
