#pragma once

namespace tw {

// Lets Instantiate copy components through their registered saved fields: a field that
// refers to an object of the copied tree points to its copy; anything else (assets,
// objects elsewhere) stays shared. Called once at start-up, after registration.
void InstallFieldCopyHooks();

// Registers the scene classes (game object, transform, component, behaviour).
void RegisterSceneTypes();

}  // namespace tw
