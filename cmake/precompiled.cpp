// Gives the precompiled headers a target of their own to be built in.
