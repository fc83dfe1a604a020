"""The generators of bench/make_bombs.py, one module per kind of hostile file."""
