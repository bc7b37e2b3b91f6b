// Keeps the SDL backend library non-empty while its sources are globbed.
namespace engine { void sdlBackendAnchor() {} }
