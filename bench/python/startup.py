# An empty run.
