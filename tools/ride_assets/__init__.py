"""The ride asset tool's families of pictures, one module each (see tools/gen_ride_assets.py)."""
